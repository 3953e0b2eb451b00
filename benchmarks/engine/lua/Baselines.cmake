target_link_libraries(vesk-bench PRIVATE Lua::Lua)
