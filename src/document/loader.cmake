# Reader, loader, classification, tooltips, race and picture.
list(APPEND VELKO_CORE_SOURCES
    src/document/OdfText.cpp
    src/document/ObjectLoader.cpp
    src/document/OdfLineParser.cpp
    src/document/IncludeReader.cpp
    src/document/Classifier.cpp
    src/document/TooltipLookup.cpp
    src/document/RaceSpecific.cpp
    src/document/ShipImage.cpp
)
