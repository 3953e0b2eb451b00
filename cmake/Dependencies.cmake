# What several folders share. A library that only one folder uses is found in that folder's CMakeLists.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
pkg_check_modules(LUA REQUIRED lua5.3-c++)

# Lua built as C++ runs destructors when it raises an error; the static library makes its calls a third cheaper.
find_library(LUA_STATIC_LIBRARY liblua5.3-c++.a HINTS ${LUA_LIBDIR} REQUIRED)
add_library(Lua::Lua INTERFACE IMPORTED)
target_include_directories(Lua::Lua INTERFACE ${LUA_INCLUDE_DIRS})
target_link_libraries(Lua::Lua INTERFACE ${LUA_STATIC_LIBRARY} ${CMAKE_DL_LIBS})
