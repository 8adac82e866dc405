target_sources(velmora_ui PRIVATE
    pronunciation/CompareView.cpp pronunciation/CompareView.h
    pronunciation/PitchChart.cpp pronunciation/PitchChart.h
)
