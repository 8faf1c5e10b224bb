list(APPEND VELKO_CORE_SOURCES
    src/document/Document.cpp
    src/document/FormState.cpp
    src/document/MainProperties.cpp
)
# Reader, loader, classification, tooltips, race and picture.
include(src/document/loader.cmake)
# Writer.
include(src/document/writer.cmake)
