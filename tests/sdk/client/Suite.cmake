# The performance monitor's library is looked up at run time; the tests give it one that records its calls.
add_library(recording_gpm SHARED ${CMAKE_CURRENT_SOURCE_DIR}/sdk/client/RecordingGpm.c)
set_target_properties(recording_gpm PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
add_dependencies(${suite} recording_gpm)
target_compile_definitions(${suite} PRIVATE "RECORDING_GPM=\"$<TARGET_FILE:recording_gpm>\"")
target_link_libraries(${suite} PRIVATE ${CMAKE_DL_LIBS})
