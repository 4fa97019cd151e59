(LOOP 1 NIL "x")
