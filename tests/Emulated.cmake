# What a cross build leaves out when its tests run under user-mode emulation, and why.

# The Java virtual machine: the build looks for it under default-java, which here is this machine's own x86-64 one,
# so the emulated program cannot load it; the arm64 JDK is not installed beside it.
set_tests_properties(engine_java_test PROPERTIES DISABLED TRUE)
