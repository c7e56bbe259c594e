# Checked builds. ZEDIDI_SANITIZERS builds every target of ours, tests and
# the barcode library included, with AddressSanitizer and
# UndefinedBehaviorSanitizer; undefined behaviour stops the program like a
# memory error, so no finding scrolls by unnoticed. ZEDIDI_FUZZ (clang only)
# adds the libFuzzer targets of tests/fuzz and the coverage they feed on.
# scripts/fuzz turns both on in its own build folder; the ordinary build
# and scripts/test leave them off.
option(ZEDIDI_SANITIZERS "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZEDIDI_FUZZ "Build the libFuzzer targets of tests/fuzz (clang only)" OFF)

if(ZEDIDI_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZEDIDI_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++, as scripts/fuzz does.")
endif()

if(ZEDIDI_SANITIZERS)
    target_compile_options(zedidi_settings INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(zedidi_settings INTERFACE -fsanitize=address,undefined)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC's bounds warnings misfire on code the sanitizers instrument (a
        # read of a file's bytes in the barcode tests, clean in the ordinary
        # build); AddressSanitizer checks every access at run time instead.
        target_compile_options(zedidi_settings INTERFACE -Wno-array-bounds)
    endif()
endif()

if(ZEDIDI_FUZZ)
    # Every library of ours reports the paths an input takes, so libFuzzer
    # keeps the inputs that reach further into the readers.
    target_compile_options(zedidi_settings INTERFACE -fsanitize=fuzzer-no-link)
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (ZEDIDI_SANITIZERS OR ZEDIDI_FUZZ))
    # clang leaves the sanitizer and coverage runtimes out of shared
    # libraries: the program that loads one provides them. A shared library
    # may then keep those symbols undefined (-z undefs undoes the
    # --no-undefined the barcode library and the scan module link with).
    target_link_options(zedidi_settings INTERFACE
        $<$<OR:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>,$<STREQUAL:$<TARGET_PROPERTY:TYPE>,MODULE_LIBRARY>>:LINKER:-z,undefs>)
endif()
