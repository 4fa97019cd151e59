; Start-up: one trivial form, as the other systems' empty programs run one
; ((bye), (exit)). A file with no form at all would not even start the
; evaluator, and so would leave that part of every start-up in the figures.
T
