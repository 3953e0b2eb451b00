# The performance monitor's service is checked against the recording library that the client layer's tests build.
add_dependencies(${suite} recording_gpm)
target_compile_definitions(${suite} PRIVATE "RECORDING_GPM=\"$<TARGET_FILE:recording_gpm>\"")
target_link_libraries(${suite} PRIVATE ${CMAKE_DL_LIBS})
