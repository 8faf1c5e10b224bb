list(APPEND VELKO_CORE_SOURCES
    src/document/ObjectWriter.cpp
)
