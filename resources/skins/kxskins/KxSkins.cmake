# The built-in skins: every description in this folder (*.kxskin, each including template.kxskt and
# painting the masks of images/) is compiled by kavrin-skinc into a skin stream at build time, and
# kx_ui_skins carries the streams as resources of type KXSKINS named after the files (the default user
# skin as DefaultUserSkinData). The compiler links kx_ui_skins itself, so it leaves this set out
# (KX_WITHOUT_SKIN_STREAMS). Included from ui/skins/CMakeLists.txt.
file(GLOB _kxskins_descriptions CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.kxskin)
kx_add_skins(kx_ui_skins KXSKINS kxskins ${CMAKE_BINARY_DIR}/kxskins EXCLUDED_BY KX_WITHOUT_SKIN_STREAMS
             ${_kxskins_descriptions})
