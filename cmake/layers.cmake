# The layers of the source tree, each a top-level folder, and the folders each
# may use besides itself:
#   interp <- run <- ide, tools;   tv <- ide, tools
# The link lines of a folder's targets (cmake/check_links.cmake, at configure
# time) and the includes of its sources (tests/layering, a test) are checked
# against this table.
set(KRELVANE_LAYERS interp run tv ide tools)
set(KRELVANE_LAYER_USES_interp "")
set(KRELVANE_LAYER_USES_run interp)
set(KRELVANE_LAYER_USES_tv "")
set(KRELVANE_LAYER_USES_ide interp run tv)
set(KRELVANE_LAYER_USES_tools interp run tv)
# Our folders that no layer may include from unless the table says so.
set(KRELVANE_SOURCE_FOLDERS ${KRELVANE_LAYERS} tests bench)
# Only the terminal driver talks to the terminal library.
set(KRELVANE_TERMINAL_FOLDER tv/driver)
