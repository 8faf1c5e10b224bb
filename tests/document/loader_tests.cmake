# document_loader_tests
