# The built-in skins: every description in this folder (*.kxskin, each including template.kxskt and
# painting the masks of images/) is compiled by kavrin-skinc into a skin stream at build time, and
# kx_ui_skins carries the streams as resources of type KXSKINS named after the files (the default user
# skin as DefaultUserSkinData). The compiler links kx_ui_skins itself, so it leaves this set out
# (KX_WITHOUT_SKIN_STREAMS). Included from ui/skins/CMakeLists.txt.
set(_kxskins_dir ${CMAKE_CURRENT_LIST_DIR})
file(GLOB _kxskins_descriptions CONFIGURE_DEPENDS ${_kxskins_dir}/*.kxskin)
list(SORT _kxskins_descriptions)
set(_kxskins_entries "")
foreach(_desc ${_kxskins_descriptions})
  get_filename_component(_name ${_desc} NAME_WE)
  set(_out ${CMAKE_BINARY_DIR}/kxskins/${_name}.skin)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/kxskins
    COMMAND kavrin-skinc -o ${_out} -d ${_out}.d ${_desc}
    DEPENDS kavrin-skinc ${_desc}
    DEPFILE ${_out}.d
    COMMENT "Compiling the skin ${_name}"
    VERBATIM)
  list(APPEND _kxskins_entries KXSKINS ${_name} ${_out})
endforeach()
kx_add_resources(kx_ui_skins SET kxskins EXCLUDED_BY KX_WITHOUT_SKIN_STREAMS ${_kxskins_entries})
