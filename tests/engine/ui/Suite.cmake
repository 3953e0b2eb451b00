target_sources(${suite} PRIVATE ${VESK_KEEP_DRIVERS})
# The leak checker of g++ 12 can crash reading the thread storage of libraries that the GL driver and SDL load late,
# so this suite's check leaves thread storage out, and with it what only those libraries hold there.
set_tests_properties(${suite} PROPERTIES ENVIRONMENT
  "LSAN_OPTIONS=use_tls=0:suppressions=${CMAKE_CURRENT_SOURCE_DIR}/engine/ui/LibraryLeaks.supp")
