# Skin streams compiled at build time:
#   kx_add_skins(TARGET TYPE SET OUTDIR [EXCLUDED_BY PROPERTY] DESCRIPTION ...)
#
# Each skin description (NAME.kxskin) is compiled by kavrin-skinc into OUTDIR/NAME.skin, with the files
# it read as the command's dependencies, and TARGET carries the streams as resources of TYPE named NAME
# (kx_add_resources with SET and EXCLUDED_BY). A custom target SET_streams makes them all.
function(kx_add_skins target type set outdir)
  cmake_parse_arguments(PARSE_ARGV 4 KX "" "EXCLUDED_BY" "")
  set(_descriptions ${KX_UNPARSED_ARGUMENTS})
  list(SORT _descriptions)
  set(_entries "")
  set(_streams "")
  foreach(_desc ${_descriptions})
    get_filename_component(_name ${_desc} NAME_WE)
    set(_out ${outdir}/${_name}.skin)
    add_custom_command(
      OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
      COMMAND kavrin-skinc -o ${_out} -d ${_out}.d ${_desc}
      DEPENDS kavrin-skinc ${_desc}
      DEPFILE ${_out}.d
      COMMENT "Compiling the skin ${_name}"
      VERBATIM)
    list(APPEND _entries ${type} ${_name} ${_out})
    list(APPEND _streams ${_out})
  endforeach()
  add_custom_target(${set}_streams DEPENDS ${_streams})
  if(KX_EXCLUDED_BY)
    kx_add_resources(${target} SET ${set} EXCLUDED_BY ${KX_EXCLUDED_BY} ${_entries})
  else()
    kx_add_resources(${target} SET ${set} ${_entries})
  endif()
endfunction()
