; The four folds: left to right, a single argument comes back unchanged.
(+ 1 2 3)
(* 2.5 4)
(- 10 1 2)
(- 5)
(/ 4)
(/ 8 2 2)
(+ -1.5 0.25)
(/ 1 3)
(/ 2 3)
(- 0 (/ 2 3))
(+ 0.1 0.2)
(* 200 200)
(- 0 40000)
(+ 32766 1)
(+ 32767 1)
(+ 3 (* 2 (- 7 4)))
(* 1 2 3 4 5 6 7 8 9 10)
(/ 1 8)
(- 0.5 0.5)
; No argument at all: the identity of the operation.
(+)
(*)
(-)
(/)
; Each step is rounded once, from the extended result straight to the stored
; format. Each exact result below lies just past a halfway point of the
; stored format, where rounding through double first would land on the
; halfway point and then go the wrong way.
(SETQ B (/ (+ 1 (/ 1 32768)) (POWER 2 30) 8))
(+ 200 B)
(- 200 (- 0 B))
(* (+ 256 (/ 1 4096)) (+ 1 (/ 1 1048576) (/ 1 (POWER 2 30) 32)))
(/ 2097152 12483)
