# Settings every target of ours shares: language level, warnings, Qt defines.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

add_library(zedidi_settings INTERFACE)
# Headers are included by folder: #include "sheet/DeclarationHeader.h".
target_include_directories(zedidi_settings INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(zedidi_settings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion-null)
target_compile_definitions(zedidi_settings INTERFACE
    QT_NO_FOREACH
    QT_DISABLE_DEPRECATED_BEFORE=0x060000)

# Warnings stay at none: CI and scripts/test build with them as errors. Only
# targets that take our warning flags get it, never code of others (Qt's
# headers come in as system headers).
if("$ENV{CI}" STREQUAL "true")
    set(estricto_por_defecto ON)
else()
    set(estricto_por_defecto OFF)
endif()
option(ZEDIDI_ESTRICTO "Warnings in our code are errors (on by default when CI=true)" ${estricto_por_defecto})
if(ZEDIDI_ESTRICTO)
    target_compile_options(zedidi_settings INTERFACE -Werror)
endif()

# The warnings and -Werror reach a target only through zedidi_settings, so
# every target built from our sources takes it, directly or from a library
# of ours that passes it on; checked once the whole tree is read.
function(zedidi_lleva_ajustes objetivo propiedad resultado)
    set(${resultado} FALSE PARENT_SCOPE)
    get_target_property(enlaces ${objetivo} ${propiedad})
    foreach(enlace IN LISTS enlaces)
        if(enlace STREQUAL "zedidi_settings")
            set(${resultado} TRUE PARENT_SCOPE)
            return()
        endif()
        if(TARGET "${enlace}")
            get_target_property(importado "${enlace}" IMPORTED)
            if(NOT importado)
                zedidi_lleva_ajustes("${enlace}" INTERFACE_LINK_LIBRARIES heredado)
                if(heredado)
                    set(${resultado} TRUE PARENT_SCOPE)
                    return()
                endif()
            endif()
        endif()
    endforeach()
endfunction()

function(zedidi_comprobar_ajustes carpeta)
    get_property(objetivos DIRECTORY "${carpeta}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(objetivo IN LISTS objetivos)
        get_target_property(tipo ${objetivo} TYPE)
        if(tipo MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            zedidi_lleva_ajustes(${objetivo} LINK_LIBRARIES lleva)
            if(NOT lleva)
                message(FATAL_ERROR "${objetivo} (${carpeta}) must link zedidi_settings, or it builds without our "
                                    "warnings and -Werror")
            endif()
        endif()
    endforeach()
    get_property(subcarpetas DIRECTORY "${carpeta}" PROPERTY SUBDIRECTORIES)
    foreach(subcarpeta IN LISTS subcarpetas)
        zedidi_comprobar_ajustes("${subcarpeta}")
    endforeach()
endfunction()
cmake_language(DEFER CALL zedidi_comprobar_ajustes "${PROJECT_SOURCE_DIR}")

include(${CMAKE_CURRENT_LIST_DIR}/Sanitizers.cmake)
