# Read by CTest after the SDL tests found in the test program (SDL_TESTS):
# SDL's dummy drivers for video and sound, as no test may need a display or
# a sound card, and each test inside the suite's set-up.
if(SDL_TESTS)
    set_tests_properties(${SDL_TESTS} PROPERTIES
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
        FIXTURES_REQUIRED test_run)
endif()
