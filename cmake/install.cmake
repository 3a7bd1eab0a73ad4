# Install rules: headers, the library, a CMake package, a pkg-config file,
# the licence and the changelog.
include(CMakePackageConfigHelpers)

install(TARGETS gridroute gridroute_diagram EXPORT gridrouteTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/gridroute DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        PATTERN drawing EXCLUDE)  # installed with the drawing component
install(FILES ${PROJECT_BINARY_DIR}/include/gridroute/version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gridroute)

set(GRIDROUTE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/gridroute)
install(EXPORT gridrouteTargets NAMESPACE gridroute:: DESTINATION ${GRIDROUTE_CMAKE_DIR})
configure_package_config_file(cmake/gridrouteConfig.cmake.in
    ${PROJECT_BINARY_DIR}/gridrouteConfig.cmake
    INSTALL_DESTINATION ${GRIDROUTE_CMAKE_DIR})
# Any change of an exported class's fields or virtual slots breaks hosts, so
# only the same major version is compatible (and the SOVERSION is the major).
write_basic_package_version_file(${PROJECT_BINARY_DIR}/gridrouteConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/gridrouteConfig.cmake
              ${PROJECT_BINARY_DIR}/gridrouteConfigVersion.cmake
        DESTINATION ${GRIDROUTE_CMAKE_DIR})

# The pkg-config file names its folders relative to ${prefix} where they lie
# under the install prefix, and gets its prefix when it is installed, so that
# `cmake --install build --prefix P` writes a file right for P.
function(gridroute_pc_dir var dir)
    if(IS_ABSOLUTE "${dir}")
        file(RELATIVE_PATH relative "${CMAKE_INSTALL_PREFIX}" "${dir}")
        if(relative MATCHES "^\\.\\.(/|$)")
            set(${var} "${dir}" PARENT_SCOPE)  # outside the prefix: kept as given
            return()
        endif()
        set(dir "${relative}")
    endif()
    set(${var} "\${prefix}/${dir}" PARENT_SCOPE)
endfunction()
gridroute_pc_dir(GRIDROUTE_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
gridroute_pc_dir(GRIDROUTE_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
set(GRIDROUTE_PC_PREFIX "@CMAKE_INSTALL_PREFIX@")  # filled in by the install step
if(BUILD_SHARED_LIBS)
    set(GRIDROUTE_PC_CFLAGS "")
else()
    set(GRIDROUTE_PC_CFLAGS "-DGRIDROUTE_STATIC")
endif()
# Installs the pkg-config file NAME.pc made from cmake/NAME.pc.in.
function(gridroute_install_pc name)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/${name}.pc.in ${PROJECT_BINARY_DIR}/${name}.pc.in
                   @ONLY)
    install(CODE "configure_file(\"${PROJECT_BINARY_DIR}/${name}.pc.in\"
                                 \"${PROJECT_BINARY_DIR}/${name}.pc\" @ONLY)")
    install(FILES ${PROJECT_BINARY_DIR}/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
gridroute_install_pc(gridroute)

# The licence, with the documentation.
install(FILES LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
