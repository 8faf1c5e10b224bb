# document_writer_tests
