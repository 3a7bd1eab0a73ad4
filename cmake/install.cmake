# Install rules: headers, the library, a CMake package and a pkg-config file.
include(CMakePackageConfigHelpers)

install(TARGETS gridroute gridroute_diagram EXPORT gridrouteTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/gridroute DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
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

if(BUILD_SHARED_LIBS)
    set(GRIDROUTE_PC_CFLAGS "")
else()
    set(GRIDROUTE_PC_CFLAGS "-DGRIDROUTE_STATIC")
endif()
configure_file(cmake/gridroute.pc.in ${PROJECT_BINARY_DIR}/gridroute.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/gridroute.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
