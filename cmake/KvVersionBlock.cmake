# SPDX-License-Identifier: GPL-3.0-or-later
# kv_embed_version_block(<target>)
# Gives an executable the version block that ReadFileVersionInfo reads back:
# product name, file and product version from PROJECT_VERSION, the legal
# notice, and the pre-release flag while the version is below 1.0. The block
# lands in the executable's ".kv_version" section.

set(KELVANE_LEGAL_COPYRIGHT "Copyright © 2026 The Kelvane developers"
    CACHE STRING "Legal notice in the version block of the executables")

function(kv_embed_version_block target)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_block.cpp)
  set(pre_release)
  if(PROJECT_VERSION_MAJOR LESS 1)
    set(pre_release --pre-release)
  endif()
  add_custom_command(
    OUTPUT ${source}
    COMMAND kv_version_block_source --output ${source} --version ${PROJECT_VERSION} ${pre_release}
            "CompanyName=The Kelvane developers"
            "FileDescription=Kelvane utility box"
            "FileVersion=${PROJECT_VERSION}"
            "InternalName=${target}"
            "LegalCopyRight=${KELVANE_LEGAL_COPYRIGHT}"
            "OriginalFileName=${target}"
            "ProductName=Kelvane"
            "ProductVersion=${PROJECT_VERSION}"
    DEPENDS kv_version_block_source
    COMMENT "Version block for ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
endfunction()
