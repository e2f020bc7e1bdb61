include("${CMAKE_CURRENT_LIST_DIR}/PackageVersion.cmake")
snack_web_package_version(0.9.9.8)
