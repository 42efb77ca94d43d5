; Paints an island into the template in its terrain colours, as a user would in GIMP,
; with the selection and brush antialiasing on or off, and exports the result.
(define (paint-island template out antialias)
  (let* ((image (car (file-bmp-load RUN-NONINTERACTIVE template template)))
         (layer 0))
    (gimp-image-convert-rgb image)
    (set! layer (car (gimp-image-get-active-drawable image)))
    (gimp-context-set-antialias antialias)
    (gimp-context-set-feather FALSE)
    ; grassland island
    (gimp-context-set-foreground '(104 184 72))
    (gimp-image-select-ellipse image CHANNEL-OP-REPLACE 6 10 38 60)
    (gimp-edit-fill layer FILL-FOREGROUND)
    ; hills
    (gimp-context-set-foreground '(160 124 72))
    (gimp-image-select-ellipse image CHANNEL-OP-REPLACE 13 17 19 25)
    (gimp-edit-fill layer FILL-FOREGROUND)
    ; glacier peak
    (gimp-context-set-foreground '(244 248 252))
    (gimp-image-select-ellipse image CHANNEL-OP-REPLACE 18 23 9 11)
    (gimp-edit-fill layer FILL-FOREGROUND)
    (gimp-selection-none image)
    ; a grassland river from the hills to the south coast
    (gimp-context-set-foreground '(65 151 140))
    (gimp-context-set-brush "2. Hardness 100")
    (gimp-context-set-brush-size 1.5)
    (let ((strokes (vector 27.5 42.5 31.5 50.5 29.5 58.5 33.5 66.5 33.5 72.5)))
      (if (= antialias TRUE)
          (gimp-paintbrush-default layer 10 strokes)
          (gimp-pencil layer 10 strokes)))
    (file-bmp-save RUN-NONINTERACTIVE image layer out out)
    (gimp-image-delete image)))
