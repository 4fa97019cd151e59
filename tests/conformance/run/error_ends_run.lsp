; The first error ends the run: the rest of the selection is not read.
(SETQ A 1)
(SETQ B (UNKNOWN))
(SETQ C 3)
)
