velko_add_tests(document_writer_tests
    document/WriterNumericTest.cpp
    document/WriterLayoutTest.cpp
    document/WriterSaveTest.cpp
    document/WriterRoundTripTest.cpp
    ../bench/GameTreeGenerator.cpp
)
