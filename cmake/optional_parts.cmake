# The library needs no third-party package; the tests need GoogleTest, the
# gridroute command nlohmann/json, and the Python module the Python
# development files, pybind11 and nlohmann/json. Each of those parts has an
# option.
# Left unset at the first configure, an option is ON where gridroute is the
# project being built and the part's packages are found; where one is missing
# it is OFF, with a message naming it. Set ON, it needs them: a missing package
# fails the configure.

# Defines `option` with `description`; `missing` lists the part's packages
# that were not found.
function(gridroute_part_option option description missing)
    set(default ${GRIDROUTE_TOP_LEVEL})
    if(default AND missing AND NOT DEFINED CACHE{${option}})
        list(JOIN missing " and " names)
        message(STATUS "gridroute: ${names} not found, so ${option} is OFF "
                       "(once it is installed, configure with -D${option}=ON to build that part)")
        set(default OFF)
    endif()
    option(${option} "${description}" ${default})
endfunction()

set(missing "")
if(GRIDROUTE_TOP_LEVEL AND NOT DEFINED CACHE{GRIDROUTE_BUILD_TESTS})
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
        list(APPEND missing "GoogleTest")
    endif()
endif()
gridroute_part_option(GRIDROUTE_BUILD_TESTS "Build the tests" "${missing}")

set(missing "")
if(GRIDROUTE_TOP_LEVEL AND NOT DEFINED CACHE{GRIDROUTE_BUILD_TOOL})
    find_package(nlohmann_json 3 CONFIG QUIET)
    if(NOT nlohmann_json_FOUND)
        list(APPEND missing "nlohmann/json")
    endif()
endif()
gridroute_part_option(GRIDROUTE_BUILD_TOOL "Build the gridroute command" "${missing}")

# pybind11's package needs the Python it builds for found first.
set(missing "")
if(GRIDROUTE_TOP_LEVEL AND NOT DEFINED CACHE{GRIDROUTE_BUILD_PYTHON})
    find_package(Python3 COMPONENTS Interpreter Development.Module QUIET)
    if(Python3_FOUND)
        find_package(pybind11 2.10 CONFIG QUIET)
    endif()
    if(NOT Python3_FOUND)
        list(APPEND missing "the Python development files")
    endif()
    if(NOT pybind11_FOUND)
        list(APPEND missing "pybind11")
    endif()
    find_package(nlohmann_json 3 CONFIG QUIET)
    if(NOT nlohmann_json_FOUND)
        list(APPEND missing "nlohmann/json")
    endif()
endif()
gridroute_part_option(GRIDROUTE_BUILD_PYTHON "Build the Python module" "${missing}")
unset(missing)
