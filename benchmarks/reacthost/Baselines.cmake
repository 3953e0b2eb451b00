# The page that the page benchmarks open.
include(${PROJECT_SOURCE_DIR}/cmake/PageBundles.cmake)
vesk_page_bundle(vesk-bench ${CMAKE_CURRENT_SOURCE_DIR}/reacthost/pages/grid.jsx ${CMAKE_CURRENT_BINARY_DIR}/grid.js)
target_compile_definitions(vesk-bench PRIVATE VESK_GRID_PAGE="${CMAKE_CURRENT_BINARY_DIR}/grid.js")
# The page-code baseline reads bytecode with the engine itself, as the client did before code was signed.
target_link_libraries(vesk-bench PRIVATE quickjs)
