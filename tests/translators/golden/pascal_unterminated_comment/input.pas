program demo;
(* open **)
