list(APPEND VELKO_CORE_SOURCES
    src/document/Document.cpp
    src/document/FormState.cpp
    src/document/MainProperties.cpp
)
