'A
'(1 2)
(CAR ''X)
(CDR ''X)
(CDR '(QUOTE))
'X