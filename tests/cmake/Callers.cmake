# The language callers: one folder each, tests/callers/<language>/, whose
# caller.cmake says everything about its language in one call:
#
#   value_exchange_caller(NAME <name> [CALLS_THROUGH <words>] [WASI]
#     PACKAGES <Debian package>... TOOLS <program>... [FILES <file>...]
#     [PROBE <command>...] [PROBE_SAYS <what a failed probe lacks>]
#     EXAMPLE <file> [ENV <NAME=value>...] [EDGE_BUILD <command>...]
#     EDGE <command>...)
#
# NAME is the language as the README's table of languages and the map of how
# each language hands over the values (travel/callers.py) name it;
# CALLS_THROUGH, what reaches PrintValues, in that map's words, which
# measures every native caller. WASI makes it a caller of the
# WebAssembly build, else of the native one. PACKAGES are what CI installs
# for it; TOOLS, FILES and PROBE what the build looks for
# (value_exchange_find_tools, tests/cmake/TestGroups.cmake),
# and EXAMPLE, ENV, EDGE_BUILD and EDGE the test's commands
# (tests/callers.cmake says how they run). The folder also holds the
# edge-values program.
#
# Included, value_exchange_read_callers(<variable>) reads every folder and
# sets the variable to the languages; value_exchange_caller_get(<language>
# <KEYWORD> <variable>) gives what the call said. As a script:
#
#   cmake -DPRINT=packages -P tests/cmake/Callers.cmake  # CI's packages
#   cmake -DPRINT=json -P tests/cmake/Callers.cmake      # names, calls through
#   cmake -DREADME=README.md -P tests/cmake/Callers.cmake
#
# The last fails unless the README's table of languages names exactly the
# callers.

set(value_exchange_callers_dir "${CMAKE_CURRENT_LIST_DIR}/../callers")
set(value_exchange_caller_keys
    WASI NAME CALLS_THROUGH EXAMPLE PROBE_SAYS PACKAGES TOOLS FILES PROBE ENV
    EDGE_BUILD EDGE)

function(value_exchange_caller)
  cmake_parse_arguments(
    PARSE_ARGV 0 arg "WASI" "NAME;CALLS_THROUGH;EXAMPLE;PROBE_SAYS"
    "PACKAGES;TOOLS;FILES;PROBE;ENV;EDGE_BUILD;EDGE")
  foreach(required NAME TOOLS EXAMPLE EDGE)
    if(NOT arg_${required})
      message(FATAL_ERROR "${caller_file}: value_exchange_caller() needs "
                          "${required}")
    endif()
  endforeach()
  if(NOT arg_WASI AND NOT arg_CALLS_THROUGH)
    message(FATAL_ERROR "${caller_file}: value_exchange_caller() needs "
                        "CALLS_THROUGH: the map measures every native caller")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${caller_file}: value_exchange_caller() does not "
                        "know ${arg_UNPARSED_ARGUMENTS}")
  endif()
  foreach(key IN LISTS value_exchange_caller_keys)
    set_property(GLOBAL PROPERTY value_exchange_caller_${caller_language}_${key}
                                 "${arg_${key}}")
  endforeach()
endfunction()

function(value_exchange_read_callers variable)
  # A new folder configures the build again.
  set(again "")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(again CONFIGURE_DEPENDS)
  endif()
  file(GLOB folders LIST_DIRECTORIES true ${again}
       "${value_exchange_callers_dir}/*")
  set(languages "")
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${folder}")
      continue()
    endif()
    get_filename_component(caller_language "${folder}" NAME)
    set(caller_file "${folder}/caller.cmake")
    if(NOT EXISTS "${caller_file}")
      message(FATAL_ERROR "tests/callers/${caller_language}/ has no "
                          "caller.cmake: every folder there is a language")
    endif()
    include("${caller_file}")
    get_property(read GLOBAL PROPERTY
                 value_exchange_caller_${caller_language}_NAME SET)
    if(NOT read)
      message(FATAL_ERROR "${caller_file} calls no value_exchange_caller()")
    endif()
    list(APPEND languages ${caller_language})
  endforeach()
  set(${variable} ${languages} PARENT_SCOPE)
endfunction()

function(value_exchange_caller_get language key variable)
  get_property(value GLOBAL PROPERTY value_exchange_caller_${language}_${key})
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# The JSON text of a string.
function(value_exchange_json_string text variable)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${variable} "\"${text}\"" PARENT_SCOPE)
endfunction()

# The names in the first column of the README's table of languages, the
# table whose header begins "| language | Boolean |"; a cell may hold several,
# separated by commas.
function(value_exchange_readme_languages readme variable)
  file(READ "${readme}" text)
  string(FIND "${text}" "\n| language | Boolean |" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${readme} has no table of languages "
                        "(a header \"| language | Boolean | ...\")")
  endif()
  string(SUBSTRING "${text}" ${start} -1 text)
  string(FIND "${text}" "\n\n" end)
  string(SUBSTRING "${text}" 0 ${end} text)
  string(REGEX MATCHALL "\n\\|[^|\n]*\\|" cells "${text}")
  set(names "")
  # The first two rows are the header and its rule.
  list(REMOVE_AT cells 0 1)
  foreach(cell IN LISTS cells)
    string(REGEX REPLACE "^\n\\| *(.*[^ ]) *\\|$" "\\1" cell "${cell}")
    string(REPLACE ", " ";" cell "${cell}")
    list(APPEND names ${cell})
  endforeach()
  set(${variable} ${names} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  value_exchange_read_callers(languages)
  if(PRINT STREQUAL "packages")
    set(packages "")
    foreach(language IN LISTS languages)
      value_exchange_caller_get(${language} PACKAGES some)
      list(APPEND packages ${some})
    endforeach()
    list(REMOVE_DUPLICATES packages)
    list(SORT packages)
    list(JOIN packages "\n" packages)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${packages}")
  elseif(PRINT STREQUAL "json")
    set(json "{}")
    foreach(language IN LISTS languages)
      set(entry "{}")
      foreach(key NAME CALLS_THROUGH)
        value_exchange_caller_get(${language} ${key} value)
        value_exchange_json_string("${value}" value)
        string(TOLOWER ${key} field)
        string(JSON entry SET "${entry}" ${field} "${value}")
      endforeach()
      value_exchange_caller_get(${language} WASI wasi)
      if(wasi)
        string(JSON entry SET "${entry}" wasi true)
      else()
        string(JSON entry SET "${entry}" wasi false)
      endif()
      string(JSON json SET "${json}" ${language} "${entry}")
    endforeach()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${json}")
  elseif(README)
    set(names "")
    foreach(language IN LISTS languages)
      value_exchange_caller_get(${language} NAME name)
      list(APPEND names "${name}")
    endforeach()
    value_exchange_readme_languages("${README}" listed)
    set(missing ${names})
    list(REMOVE_ITEM missing ${listed})
    set(extra ${listed})
    list(REMOVE_ITEM extra ${names})
    if(missing OR extra)
      list(JOIN missing ", " missing)
      list(JOIN extra ", " extra)
      message(FATAL_ERROR
              "${README}'s table of languages does not match "
              "tests/callers/*/caller.cmake: not in the table: [${missing}]; "
              "no caller of that NAME: [${extra}]")
    endif()
    list(LENGTH names count)
    message(STATUS "${README} lists the ${count} callers of tests/callers")
  else()
    message(FATAL_ERROR "usage: cmake -DPRINT=packages|json "
                        "| -DREADME=<file> -P Callers.cmake")
  endif()
endif()
