vesk_suite_draws(${suite})
