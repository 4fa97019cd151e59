; An argument is evaluated after the parameters before it are bound, so in
; (TAK (- Y 1) Z X) the X would already be the new one. TAK and TAKB take
; turns, each with its own parameter names, which keeps every argument
; reading the caller's bindings: the same calls as the usual TAK.
(DEFUN TAK (X Y Z)
  (IF (< Y X)
      (TAKB (TAKB (- X 1) Y Z) (TAKB (- Y 1) Z X) (TAKB (- Z 1) X Y))
      Z))
(DEFUN TAKB (A B C)
  (IF (< B A)
      (TAK (TAK (- A 1) B C) (TAK (- B 1) C A) (TAK (- C 1) A B))
      C))
(SETQ K 0)
(SETQ S 0)
(LOOP (SETQ S (+ S (TAK 18 12 6))) (SETQ K (+ K 1)) (UNTIL (= K 20)))
S
