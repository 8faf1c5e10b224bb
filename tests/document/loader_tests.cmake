# document_loader_tests
velko_add_tests(document_loader_tests
    document/GameTree.cpp
    document/OdfLineParserTest.cpp
    document/ClassifierTest.cpp
    document/IncludeChainTest.cpp
    document/TooltipLookupTest.cpp
    document/RaceAndImageTest.cpp
    document/ObjectLoaderTest.cpp
)
