target_link_libraries(${suite} PRIVATE test_video)
vesk_suite_draws(${suite})
