# Installing Velmora (cmake --install, or a Debian package made with CPack):
# the program in <prefix>/bin, the built course in <prefix>/share/velmora,
# where an installed program looks for it (src/core/app/AppPath.h), and the
# menu entry with its icon and metainfo. Each learner's recordings and saved
# sentences go to their own $XDG_DATA_HOME/velmora at run time.
set(VELMORA_APP_ID example.velmora.Velmora)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS velmora RUNTIME DESTINATION bin)

if(VELMORA_BUILD_COURSE)
    # The course as built beside the program, without the program itself, the
    # builder's hidden bookkeeping and the learner's files of this build
    # folder. The content database is copied without the saved sentences it
    # keeps here.
    install(DIRECTORY ${VELMORA_BIN_DIR}/ DESTINATION share/velmora
        PATTERN ".*" EXCLUDE
        PATTERN "velmora" EXCLUDE
        PATTERN "UserData" EXCLUDE
        PATTERN "China.bin*" EXCLUDE
        PATTERN "Learner.bin*" EXCLUDE)
    install(CODE "
        set(course \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/velmora/China.bin\")
        message(STATUS \"Installing: \${course} (without saved sentences)\")
        execute_process(COMMAND \"$<TARGET_FILE:velmora-coursebuild>\" --without-sentences
                                \"${VELMORA_BIN_DIR}/China.bin\" \"\${course}\"
                        RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR \"Cannot install the course database\")
        endif()
        file(CHMOD \"\${course}\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)")
endif()

install(FILES ${packaging}/${VELMORA_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${packaging}/${VELMORA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${packaging}/${VELMORA_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)

# The menu icon in fixed sizes, rendered from the drawing.
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
    set(icons)
    foreach(size 16 24 32 48 64 128 256)
        set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${VELMORA_APP_ID}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
                    ${packaging}/${VELMORA_APP_ID}.svg
            DEPENDS ${packaging}/${VELMORA_APP_ID}.svg
            VERBATIM)
        install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
        list(APPEND icons ${png})
    endforeach()
    add_custom_target(icons ALL DEPENDS ${icons})
else()
    message(STATUS "rsvg-convert not found: only the scalable icon is installed")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_CONTACT "Velmora developers <developers@velmora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mandarin Chinese course for English speakers")
set(CPACK_PACKAGE_DESCRIPTION
    "A course of everyday Mandarin dialogues shown line by line, with Pinyin over\n"
    "every word, the characters and the English, with listening and voice\n"
    "recording, exercises, phrases, vocabulary, search, saved sentences and\n"
    "reference pages. Each learner keeps their own recordings and sentences.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.velmora.example/)
# The libraries the program links, found by dpkg-shlibdeps; the fonts its
# pages are drawn in, which it only finds at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-liberation, fonts-dejavu-core, fonts-wine")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-urw-base35")
# The course is mostly compressed sound and pictures already.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
