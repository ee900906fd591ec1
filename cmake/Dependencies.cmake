# Debian 12 packages; scripts/setup installs every one of them.
find_package(Threads REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)
find_package(SDL2 REQUIRED)
find_package(GTest REQUIRED)
if(ROPEMAZE_BENCH)
  find_package(benchmark REQUIRED)
endif()
