target_sources(${suite} PRIVATE ${VESK_KEEP_DRIVERS})
