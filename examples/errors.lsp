; Errors: each of these forms fails; run them one at a time to see the error
; line the output window shows ("Error ", the code and its message). A run
; stops at its first error, and what the forms before it defined stays.

(SETQ X 10)
(UNDEFINED-FUNCTION X)
(+ X "ten")
(CAR 1 2)
(IF 5 'YES 'NO)
(SUBSTRING "short" 10)
X
