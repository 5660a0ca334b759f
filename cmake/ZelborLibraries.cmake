# zelbor_library(<folder> [TARGET <name>] [USES <libraries...>] [PRIVATE_USES <libraries...>])
#
# One static library of the sources directly in src/<folder> (main.cpp is a
# program's and stays out). Named zelbor_<folder> with "/" as "_" unless
# TARGET says otherwise. USES names what the library may use: the folders of
# other libraries ("payroll", "reports/ui"), "widgets" for the shared widgets,
# or imported targets ("Qt6::Widgets").
#
# The headers of a library are offered to the libraries that use it through
# a folder of links of its own, build/src/headers/<target>/<folder>/*.h, and
# that folder alone is on their include path. A library therefore reaches
# only its own headers and those of what it uses (directly or through them):
# an include against the direction fails to compile with "No such file".
# Includes with ".." would get around it; scripts/check_dependencies.py
# refuses those.
function(zelbor_library folder)
  cmake_parse_arguments(L "" "TARGET" "USES;PRIVATE_USES" ${ARGN})
  if(L_TARGET)
    set(target ${L_TARGET})
  else()
    string(REPLACE "/" "_" target "zelbor_${folder}")
  endif()

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${target} STATIC ${sources} ${headers})

  # the folder of links the users of the library include from
  set(offered ${CMAKE_CURRENT_BINARY_DIR}/headers/${target})
  file(REMOVE_RECURSE ${offered})
  file(MAKE_DIRECTORY ${offered}/${folder})
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${offered}/${folder}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${offered})

  zelbor_library_targets(uses ${L_USES})
  zelbor_library_targets(private_uses ${L_PRIVATE_USES})
  target_link_libraries(${target} PUBLIC ${uses} PRIVATE ${private_uses})

  # the libraries of windows share one precompiled header, those of
  # operations another
  if(folder STREQUAL "ui" OR folder MATCHES "/ui$" OR folder STREQUAL "shell")
    set_property(GLOBAL APPEND PROPERTY ZELBOR_WINDOW_LIBRARIES ${target})
    set(pch_owner zelbor_widgets)
    set(pch_headers <QString> <QWidget> <memory>)
  else()
    set_property(GLOBAL APPEND PROPERTY ZELBOR_CORE_LIBRARIES ${target})
    set(pch_owner zelbor_common)
    set(pch_headers <QString> <QStringList> <QVariant> <QList> <QSqlQuery> <memory> <optional>)
  endif()
  if(target STREQUAL pch_owner)
    target_precompile_headers(${target} PRIVATE ${pch_headers})
  elseif(sources)
    target_precompile_headers(${target} REUSE_FROM ${pch_owner})
  endif()
  set_property(GLOBAL APPEND PROPERTY ZELBOR_BUILT_FOLDERS ${folder})
endfunction()

# The targets of the names USES takes.
function(zelbor_library_targets out)
  set(targets)
  foreach(name IN LISTS ARGN)
    if(name MATCHES "::")
      list(APPEND targets ${name})
    elseif(name STREQUAL "widgets")
      list(APPEND targets zelbor_widgets)
    else()
      string(REPLACE "/" "_" library "zelbor_${name}")
      if(NOT TARGET ${library})
        message(FATAL_ERROR "zelbor_library: ${name} is not a library declared before this one")
      endif()
      list(APPEND targets ${library})
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Fails the configuration when a source of src/ belongs to no library and
# is not one of the programs named (their main.cpp files, the folders of
# programs).
function(zelbor_check_every_folder_is_built)
  cmake_parse_arguments(C "" "" "PROGRAMS" ${ARGN})
  get_property(built GLOBAL PROPERTY ZELBOR_BUILT_FOLDERS)
  file(GLOB_RECURSE all_sources RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(source IN LISTS all_sources)
    get_filename_component(folder ${source} DIRECTORY)
    get_filename_component(name ${source} NAME)
    if(source IN_LIST C_PROGRAMS)
      continue()
    endif()
    if(name STREQUAL "main.cpp" OR NOT folder IN_LIST built)
      message(FATAL_ERROR "src/${source} belongs to no library and no program: declare it in src/CMakeLists.txt")
    endif()
  endforeach()
  get_property(core GLOBAL PROPERTY ZELBOR_CORE_LIBRARIES)
  get_property(windows GLOBAL PROPERTY ZELBOR_WINDOW_LIBRARIES)
  set(ZELBOR_CORE_LIBRARIES ${core} PARENT_SCOPE)
  set(ZELBOR_WINDOW_LIBRARIES ${windows} PARENT_SCOPE)
endfunction()
