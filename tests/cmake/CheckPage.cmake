# Fails unless PAGE, a build's web/ folder, serves everything the page loads:
# each file of SOURCE's web/ but its CMakeLists.txt, the JavaScript
# example's values.mjs, docs/travel.md as travel.md, the library's
# value_exchange.wasm, and the file of
# each platform and each language that travel/index.json and
# travel/callers/index.json name, the lists by which the page's sections
# load their data.
#
#   cmake -DSOURCE=<source tree> -DPAGE=<build>/web -P CheckPage.cmake

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE}/web"
     "${SOURCE}/web/*")
list(REMOVE_ITEM files CMakeLists.txt)
list(APPEND files values.mjs travel.md value_exchange.wasm)
foreach(index travel travel/callers)
  if(NOT EXISTS "${PAGE}/${index}/index.json")
    continue()  # Reported below, as a file of web/.
  endif()
  file(READ "${PAGE}/${index}/index.json" names)
  string(JSON count LENGTH "${names}")
  if(count EQUAL 0)
    message(FATAL_ERROR "${PAGE}/${index}/index.json names nothing")
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${names}" ${i})
    list(APPEND files "${index}/${name}.json")
  endforeach()
endforeach()

list(REMOVE_DUPLICATES files)
set(missing "")
foreach(file IN LISTS files)
  if(NOT EXISTS "${PAGE}/${file}")
    list(APPEND missing "${file}")
  endif()
endforeach()
list(LENGTH files count)
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "${PAGE} lacks files the page loads:\n  ${missing}")
endif()
message(STATUS "${PAGE} serves the ${count} files the page loads")
