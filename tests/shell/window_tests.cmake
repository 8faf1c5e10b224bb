# Window tests of the shell (frame window, platform implementation) are listed here.
