# The quads that the canvas is held against go straight to GL.
pkg_check_modules(BENCH_GLES REQUIRED IMPORTED_TARGET glesv2)
target_link_libraries(vesk-bench PRIVATE PkgConfig::BENCH_GLES)
