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
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "A course of everyday Mandarin dialogues shown line by line, with Pinyin over"
    "every word, the characters and the English, with listening and voice"
    "recording, exercises, phrases, vocabulary, search, saved sentences and"
    "reference pages. Each learner keeps their own recordings and sentences.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.velmora.example/)
# The fonts the pages are drawn in, which the program only finds at run time;
# the libraries it links are added when the package is made.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-liberation, fonts-dejavu-core, fonts-wine")
# CPack's own search for libraries (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) asks
# `file` about each of the course's thousands of files, which takes minutes;
# the program is the one executable, so dpkg-shlibdeps reads it alone.
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake CONTENT "
if(CPACK_GENERATOR STREQUAL \"DEB\")
    set(dir \"\${CPACK_PACKAGE_DIRECTORY}/_shlibdeps\")
    file(MAKE_DIRECTORY \"\${dir}/debian\")
    file(WRITE \"\${dir}/debian/control\" \"\")
    execute_process(COMMAND dpkg-shlibdeps -O \"-e$<TARGET_FILE:velmora>\"
                    WORKING_DIRECTORY \"\${dir}\" RESULT_VARIABLE failed
                    OUTPUT_VARIABLE found ERROR_VARIABLE errors)
    file(REMOVE_RECURSE \"\${dir}\")
    if(failed OR NOT found MATCHES \"^shlibs:Depends=\")
        message(FATAL_ERROR \"dpkg-shlibdeps: \${errors}\")
    endif()
    string(REGEX REPLACE \"^shlibs:Depends=\" \"\" found \"\${found}\")
    string(STRIP \"\${found}\" found)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS \"\${CPACK_DEBIAN_PACKAGE_DEPENDS}, \${found}\")
endif()
")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-urw-base35")
# The course is mostly compressed sound and pictures already.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
