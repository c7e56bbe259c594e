# A test that skips passes in CI without checking anything. Under tests/ a
# skip goes through QSKIP_FUERA_DE_CI (tests/support/Omision.h), which fails
# under CI=true, and no test is told to report a skip to CTest. Run by CTest
# as tst_sin_qskip:
#     cmake -DFUENTE=<source folder> -P cmake/SinQskip.cmake
set(hallados "")
function(buscar patron permitido)
    foreach(fichero IN LISTS ARGN)
        file(STRINGS "${fichero}" lineas REGEX "${patron}")
        foreach(linea IN LISTS lineas)
            if(permitido STREQUAL "" OR NOT linea MATCHES "${permitido}")
                string(STRIP "${linea}" linea)
                string(APPEND hallados "\n  ${fichero}: ${linea}")
            endif()
        endforeach()
    endforeach()
    set(hallados "${hallados}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE fuentes "${FUENTE}/tests/*.cpp" "${FUENTE}/tests/*.h")
list(REMOVE_ITEM fuentes "${FUENTE}/tests/support/Omision.h")
buscar("(QSKIP|qSkip)[ \t]*\\(" "QSKIP_FUERA_DE_CI[ \t]*\\(" ${fuentes})
file(GLOB_RECURSE listas "${FUENTE}/tests/CMakeLists.txt" "${FUENTE}/cmake/*.cmake")
list(REMOVE_ITEM listas "${CMAKE_CURRENT_LIST_FILE}")
buscar("SKIP_RETURN_CODE|SKIP_REGULAR_EXPRESSION" "" ${listas})

if(hallados)
    message(FATAL_ERROR "A test may not skip but through QSKIP_FUERA_DE_CI (tests/support/Omision.h):${hallados}")
endif()
list(LENGTH fuentes cuantos)
message(STATUS "${cuantos} test sources, no bare skip")
