target_link_libraries(${suite} PRIVATE test_ogg)
