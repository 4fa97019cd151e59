'abc
'abcdefghijklmnopqrst
(SETQ abcdefghijklmnopQ 1)
ABCDEFGHIJKLMNOPZZZ
'[x]
'(A"x")
2X
(+ 1 1)
