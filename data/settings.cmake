# Values of the build, kept in this one file. They reach C++ through the generated header
# build_settings.h (target vn_build_settings):
#   target_link_libraries(<target> PRIVATE vn_build_settings)
#   #include "build_settings.h"      ->  build_settings::kPasswordV6 ...
include_guard(GLOBAL)

# Database passwords, one per database generation (ten lower-case letters and digits each).
# Version 6 of the newer product and version 12 of the older generation share one password.
set(VN_PASSWORD_V6  "q7m2ka9x4p" CACHE STRING "password of version-6 (and older-generation version-12) databases")
set(VN_PASSWORD_V7  "t3h8wn5r6z" CACHE STRING "password of version-7 databases")
set(VN_PASSWORD_V11 "b4c9e2v7y5" CACHE STRING "password of older-generation version-11 databases")

# Texts the system configuration conversion writes into [SYSTEM], and the placeholder texts the
# stock B_syscfg.ini carries in [Printer] (an old value equal to one of them is emptied).
set(VN_MAKER_NOTICE "Copyright (C) 2015 Kestrel Field Software Co., Ltd. All rights reserved.")
set(VN_MAKER_URL "https://www.kestrel-field.example.jp/")
set(VN_PRINTER_SAMPLE_URL "http://www.sample-fudousan.example.jp/")
set(VN_PRINTER_SAMPLE_EMAIL "info@sample-fudousan.example.jp")

# 区分名 of the stock step-mail series' category in the work database.
set(VN_STOCK_SERIES_CATEGORY_NAME "標準ステップメール")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/build_settings.h @ONLY)
add_library(vn_build_settings INTERFACE)
target_include_directories(vn_build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
