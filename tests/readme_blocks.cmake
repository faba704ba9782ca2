# Every ```cpp block of the README is a complete program: each is built as it stands, with the
# project's warnings, and run, so that what a reader copies compiles and does what the text says.
include(${PROJECT_SOURCE_DIR}/cmake/doc_blocks.cmake)
qorv_doc_blocks(PAGE ${PROJECT_SOURCE_DIR}/README.md FENCE cpp EXTENSION cpp NAME readme
                LABEL readme LIBRARIES qorv qorv_warnings)
