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

include(${CMAKE_CURRENT_LIST_DIR}/Sanitizers.cmake)
