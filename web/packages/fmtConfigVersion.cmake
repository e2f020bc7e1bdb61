include("${CMAKE_CURRENT_LIST_DIR}/PackageVersion.cmake")
snack_web_package_version(9.1.0)
