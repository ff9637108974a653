# The nav bar's own skins: every description in this folder (*.kxskin, each including the shared template
# of resources/skins/kxskins and navbar.kxskt, and painting the masks of images/) is compiled by
# kavrin-skinc into a skin stream at build time, and kx_ui_navbar carries the streams as resources of
# type KXNAVBARSKINS named after the files in capitals (OFFICE12_BLUE ...). The target
# kxnavbarskins_streams makes them all (the skin readers' fuzz targets read them). Included from
# ui/navbar/CMakeLists.txt.
file(GLOB _kxnavbarskins_descriptions CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.kxskin)
kx_add_skins(kx_ui_navbar KXNAVBARSKINS kxnavbarskins ${CMAKE_BINARY_DIR}/kxnavbarskins
             ${_kxnavbarskins_descriptions})
