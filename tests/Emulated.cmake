# What a cross build leaves out when its tests run under user-mode emulation, and why.

# The Java virtual machine: the arm64 one is not installed beside the machine's own, and its JIT and signal handling
# do not work under user-mode emulation.
set_tests_properties(engine_java_test PROPERTIES DISABLED TRUE)
