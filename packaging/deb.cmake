# Run by cpack (generator External, set up in cmake/Packaging.cmake) once it
# has installed each component into a staging folder of its own: makes each
# folder a Debian binary package with dpkg's own tools, doing what debhelper
# does for a library's packages. packaging/debian holds the inputs: control,
# changelog, copyright, lintian-overrides (for every package) and
# <package>.triggers where a package needs one.
cmake_minimum_required(VERSION 3.25)

set(packages Program value-exchange Runtime libvalue-exchange1
             Development libvalue-exchange-dev)

if(NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "deb: Debian's packages install in /usr, not in "
                      "${CPACK_PACKAGING_INSTALL_PREFIX}: configure with "
                      "-DCMAKE_INSTALL_PREFIX=/usr, as the package preset does.")
endif()

# dpkg-dev's tools, which the build's own prerequisites do not bring: said
# here, before one of them is missed as "No such file or directory".
foreach(tool dpkg-parsechangelog dpkg-shlibdeps dpkg-gensymbols dpkg-gencontrol)
  find_program(found_${tool} ${tool} NO_CACHE)
  if(NOT found_${tool})
    message(FATAL_ERROR "deb: making the Debian packages needs ${tool}, "
                        "from dpkg-dev: apt-get install dpkg-dev")
  endif()
endforeach()

set(work "${CPACK_TOPLEVEL_DIRECTORY}/debian-work")
set(out "${CPACK_TOPLEVEL_DIRECTORY}/debs")
file(REMOVE_RECURSE "${work}" "${out}")
file(MAKE_DIRECTORY "${out}")
# dpkg's tools read debian/control and debian/changelog in their working folder.
file(COPY "${CPACK_VALUE_EXCHANGE_PACKAGING_DIR}/debian" DESTINATION "${work}")
set(debian "${work}/debian")

# Runs a command in the working folder; stops the packing if it fails.
function(run)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT_VARIABLE;OUTPUT_FILE" "")
  set(capture "")
  if(arg_OUTPUT_VARIABLE)
    set(capture OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
  elseif(arg_OUTPUT_FILE)
    set(capture OUTPUT_FILE "${arg_OUTPUT_FILE}")
  endif()
  execute_process(COMMAND ${arg_UNPARSED_ARGUMENTS} ${capture}
                  WORKING_DIRECTORY "${work}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(JOIN arg_UNPARSED_ARGUMENTS " " command)
    message(FATAL_ERROR "deb: ${command}: ${result}")
  endif()
  if(arg_OUTPUT_VARIABLE)
    set(${arg_OUTPUT_VARIABLE} "${output}" PARENT_SCOPE)
  endif()
endfunction()

run(dpkg-parsechangelog -S Version OUTPUT_VARIABLE version)
run(dpkg-parsechangelog -S Timestamp OUTPUT_VARIABLE timestamp)
string(REGEX REPLACE "-[^-]*$" "" upstream_version "${version}")
if(NOT upstream_version STREQUAL CPACK_PACKAGE_VERSION)
  message(FATAL_ERROR "deb: packaging/debian/changelog is at ${version}, the "
                      "project at ${CPACK_PACKAGE_VERSION}: add an entry.")
endif()

while(packages)
  list(POP_FRONT packages component package)
  if(NOT component IN_LIST CPACK_COMPONENTS_ALL)
    continue()
  endif()
  set(root "${CPACK_TEMPORARY_DIRECTORY}/${component}")
  set(doc "${root}/usr/share/doc/${package}")
  file(MAKE_DIRECTORY "${doc}" "${root}/DEBIAN")
  file(COPY_FILE "${debian}/copyright" "${doc}/copyright")
  run(gzip -9nc "${debian}/changelog" OUTPUT_FILE "${doc}/changelog.Debian.gz")
  if(EXISTS "${CPACK_VALUE_EXCHANGE_CHANGELOG}")
    run(gzip -9nc "${CPACK_VALUE_EXCHANGE_CHANGELOG}"
        OUTPUT_FILE "${doc}/changelog.gz")
  endif()
  file(MAKE_DIRECTORY "${root}/usr/share/lintian/overrides")
  file(COPY_FILE "${debian}/lintian-overrides"
       "${root}/usr/share/lintian/overrides/${package}")

  # Debian installs manual pages compressed, without a name or time in the
  # gzip header so that they are the same in every build.
  file(GLOB_RECURSE pages LIST_DIRECTORIES false "${root}/usr/share/man/*")
  list(FILTER pages EXCLUDE REGEX "\\.gz$")
  foreach(page IN LISTS pages)
    run(gzip -9n "${page}")
  endforeach()

  # The staging folder has the build's umask: reset to what Debian expects,
  # keeping the programs executable.
  run(chmod -R u=rwX,go=rX "${root}")

  # Stripped as dh_strip does, of the compiler's notes too.
  set(strip strip --remove-section=.comment --remove-section=.note)
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${root}/usr/*")
  set(elf_files "")
  set(md5sums "")
  foreach(file IN LISTS files)
    if(IS_SYMLINK "${file}")
      continue()
    endif()
    file(READ "${file}" magic LIMIT 8 HEX)
    if(magic MATCHES "^7f454c46")
      list(APPEND elf_files "${file}")
      if(file MATCHES "\\.so(\\.[0-9]+)*$")
        run(${strip} --strip-unneeded "${file}")
      else()
        run(${strip} "${file}")
      endif()
    elseif(magic STREQUAL "213c617263683e0a")
      run(${strip} --strip-debug --enable-deterministic-archives "${file}")
    endif()
    file(RELATIVE_PATH path "${root}" "${file}")
    file(MD5 "${file}" md5)
    string(APPEND md5sums "${md5}  ${path}\n")
  endforeach()
  file(WRITE "${root}/DEBIAN/md5sums" "${md5sums}")

  set(substvars "${debian}/${package}.substvars")
  file(WRITE "${substvars}" "")
  if(elf_files)
    list(TRANSFORM elf_files PREPEND "-e")
    run(dpkg-shlibdeps "-T${substvars}" ${elf_files})
  endif()

  # A package with a shared library says which package provides its soname
  # (shlibs), from which version each symbol is there (symbols, listed from
  # the library itself) and that the loader's cache needs updating (triggers).
  file(GLOB libraries LIST_DIRECTORIES false "${root}/usr/lib/*/lib*.so.*"
       "${root}/usr/lib/lib*.so.*")
  set(shlibs "")
  foreach(library IN LISTS libraries)
    if(IS_SYMLINK "${library}")
      continue()
    endif()
    run(objdump -p "${library}" OUTPUT_VARIABLE headers)
    if(headers MATCHES "SONAME +([^\n]+)\\.so\\.([0-9]+)\n")
      string(APPEND shlibs "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} "
                           "${package} (>= ${upstream_version})\n")
    endif()
  endforeach()
  if(shlibs)
    file(WRITE "${root}/DEBIAN/shlibs" "${shlibs}")
    run(dpkg-gensymbols -q "-p${package}" "-P${root}" "-v${upstream_version}"
        "-O${root}/DEBIAN/symbols")
    # Tells dpkg-shlibdeps which development package a user builds against.
    file(STRINGS "${root}/DEBIAN/symbols" symbols)
    list(INSERT symbols 1 "* Build-Depends-Package: libvalue-exchange-dev")
    list(JOIN symbols "\n" symbols)
    file(WRITE "${root}/DEBIAN/symbols" "${symbols}\n")
  endif()
  if(EXISTS "${debian}/${package}.triggers")
    file(COPY_FILE "${debian}/${package}.triggers" "${root}/DEBIAN/triggers")
  endif()

  run(dpkg-gencontrol "-p${package}" "-P${root}" "-T${substvars}"
      "-f${debian}/files")
  run(chmod -R u=rwX,go=rX "${root}/DEBIAN")
  set(ENV{SOURCE_DATE_EPOCH} "${timestamp}")
  run(dpkg-deb --root-owner-group --build "${root}" "${out}")
endwhile()

file(GLOB CPACK_EXTERNAL_BUILT_PACKAGES "${out}/*.deb")
