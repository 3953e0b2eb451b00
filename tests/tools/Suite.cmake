add_dependencies(${suite} vesk-analytics-console)
target_link_libraries(${suite} PRIVATE reference notes)
