# The link path and run path of examples/nim, whose copy the test lays
# beside this folder.
include "../example/config.nims"
