add_dependencies(${suite} vesk-analytics-console)
